// balloon-demo: a stand-in stage (a green disc) and the character's balloon
// beside it, for the end-to-end check of what a person sees.
//   balloon-demo --stage X,Y (--speech TEXT [--timeout MS] | --hint TITLE DESCRIPTION TOPICS | --describe PHOTO LANGFILE) [--border 0xBBGGRR] [--rtl]
#include "character/qt/frmDescript.h"
#include "character/qt/oaBaloon.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <iostream>
#include <string>

namespace {

// A 128 by 128 frameless tool window that stays on top. It is masked to a circle and painted
// green, and the balloon is anchored to it.
class Stage : public QWidget {
public:
    Stage() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setWindowTitle("balloon anchor");
        resize(128, 128);
        // Only the ellipse inside the square stays part of the window, so the full-rect fill in
        // paintEvent shows as a disc.
        setMask(QRegion(0, 0, 128, 128, QRegion::Ellipse));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(40, 140, 60));
    }
};

int Usage()
{
    std::cerr << "usage: balloon-demo --stage X,Y (--speech TEXT [--timeout MS] | --hint TITLE DESCRIPTION TOPICS | --describe PHOTO LANGFILE) [--border 0xBBGGRR] [--rtl]\n";
    // Exit code 2 for any malformed or unknown argument.
    return 2;
}

} // namespace

// An option takes its values only when enough arguments remain. Otherwise it falls through to
// Usage, so "--hint a b" with no count is refused.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Stage stage;
    vm::TAssistantBalloon balloon;
    std::string speech, title, description, photo, language;
    // topics stays -1 unless --hint is given. timeout 0 is passed to ShowText when --timeout is
    // absent.
    int topics = -1, timeout = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stage" && i + 1 < argc) {
            int x = 0, y = 0;
            // Both numbers of "X,Y" are required; "10" alone is refused.
            if (std::sscanf(argv[++i], "%d,%d", &x, &y) != 2)
                return Usage();
            stage.move(x, y);
        } else if (arg == "--speech" && i + 1 < argc) {
            speech = argv[++i];
        } else if (arg == "--timeout" && i + 1 < argc) {
            timeout = std::atoi(argv[++i]);
        } else if (arg == "--hint" && i + 3 < argc) {
            title = argv[++i];
            description = argv[++i];
            topics = std::atoi(argv[++i]);
        } else if (arg == "--border" && i + 1 < argc) {
            // The current options are copied, changed and set back, so a border colour keeps every
            // other option. strtol with base 0 accepts hexadecimal with a 0x prefix as well as
            // decimal.
            vm::TBalloonOptions look = balloon.Options();
            look.BorderColor = vm::TColor(std::strtol(argv[++i], nullptr, 0)); // 0x00BBGGRR
            balloon.SetOptions(look);
        } else if (arg == "--describe" && i + 2 < argc) {
            photo = argv[++i];
            language = argv[++i];
        } else if (arg == "--rtl") {
            balloon.SetRightToLeft(true);
        } else {
            return Usage();
        }
    }
    stage.show();
    balloon.SetAnchor(&stage);
    // Hiding the balloon ends the event loop and so the program.
    balloon.OnBalloonHide = [](vm::TAssistantBalloon*) { QApplication::quit(); };
    // --describe wins over --hint and --speech when several are given.
    if (!photo.empty()) {
        // The description editor as the character's custom balloon.
        vm::DescriptHost host;
        host.currentPhotoPath = [&] { return photo; };
        host.resumeShow = [] { std::cout << "show resumed" << std::endl; };
        vm::TfrmDescript editor(host, language);
        editor.SetAnchor(&stage);
        // The zero-delay timer runs Execute only once app.exec has started the loop. host and
        // editor stay on this frame until exec returns, so capturing them by reference holds.
        QTimer::singleShot(0, [&] { std::cout << "result " << editor.Execute() << std::endl; QApplication::quit(); });
        return app.exec();
    }
    // --hint 0 still opens the hint dialog with no topics, and --hint wins over --speech.
    if (topics >= 0) {
        vm::THintDlgOptions hint;
        hint.Title = title;
        hint.Description = description;
        for (int i = 0; i < topics; ++i)
            hint.Topics.Add("Topic number " + std::to_string(i + 1) + ": how the photos are chosen");
        // Clicked topic ids are printed to stdout for the end-to-end check to read.
        hint.OnHintTopicClick = [](void*, int id) { std::cout << "topic " << id << std::endl; };
        balloon.SetHintDlg(hint);
        balloon.ShowHintDlg();
    } else if (!speech.empty()) {
        balloon.ShowText(speech, timeout);
    } else {
        // An empty --speech text, with no hint, ends here as well.
        return Usage();
    }
    return app.exec();
}
