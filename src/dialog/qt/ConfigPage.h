#pragma once
// A page of the settings dialog: its controls, the table that binds them to
// the live settings, and its own handlers. Pages work on the session, never on
// the dialog. GUI thread only.
#include "dialog/GuideTour.h"
#include "dialog/qt/ControlBinding.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace vm {

class Session;

// How a page tells the guide that something the tour may follow happened.
using TourReport = std::function<void(TourEvent)>;

class ConfigPage : public QWidget {
    Q_OBJECT
public:
    ConfigPage(Session& session, const char* name);
    ~ConfigPage() override;

    // Shows the settings in the controls, and takes them back.
    virtual void Load(const TShowSettings& settings) { LoadBindings(bindings_, settings); }
    virtual void Store(TShowSettings& settings) const { StoreBindings(bindings_, settings); }

protected:
    // The page's one table of {control, field} rows.
    void Bind(std::initializer_list<ControlBinding> rows) { bindings_.assign(rows); }

    Session& session_;

private:
    std::vector<ControlBinding> bindings_;
};

// Makes a control with its object name, the name the language files use.
template <typename W, typename... Args>
W* Named(const char* name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

} // namespace vm
