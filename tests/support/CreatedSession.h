#pragma once
// A session through its creation step, and a settings dialog over one: the
// session lives as long as the dialog it was made for.
#include "dialog/qt/ConfigDialog.h"
#include "dialog/qt/Session.h"

#include <memory>

namespace vm::test {

inline std::unique_ptr<Session> CreatedSession(const StartupContext& context)
{
    auto session = std::make_unique<Session>(context);
    session->Create();
    return session;
}

struct DialogOverSession {
    std::unique_ptr<Session> session;   // declared first: it goes last
    std::unique_ptr<TfrmConfig> dialog;

    explicit DialogOverSession(const StartupContext& context)
        : session(CreatedSession(context)), dialog(std::make_unique<TfrmConfig>(*session))
    {
    }
    TfrmConfig* operator->() const { return dialog.get(); }
    TfrmConfig& operator*() const { return *dialog; }
};

} // namespace vm::test
