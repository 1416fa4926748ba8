#pragma once
// The program's message boxes, and the guard every event handler runs in. Each
// box shows the mouse pointer while it is up (the show hides it) and becomes the
// active window. GUI thread only.
#include <QString>

#include <exception>

class QWidget;

namespace vm {

struct MessageButtonTexts {
    QString ok = "OK", yes = "Yes", no = "No";
};

// Kind 0: warning, one OK button; kind 1: information, one OK button;
// kind 2: information with Yes (result 6) and No (result 7). Returns 1 for OK.
int SuiMsgBox(QWidget* parent, int kind, const QString& text, const QString& title, const MessageButtonTexts& buttons);

// The application's error box, for errors that reach an event handler.
void ShowErrorBox(QWidget* parent, const QString& message);

// Runs one event handler of a window: whatever it throws becomes the
// application's error box over `window`, and the program goes on. No exception
// may leave a Qt event handler.
template <typename Handler>
void GuardHandler(QWidget* window, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorBox(window, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(window, QStringLiteral("Unexpected error"));
    }
}

// A plain message without a parent, for the fatal start-up messages.
void ShowPlainMessage(const QString& message);

} // namespace vm
