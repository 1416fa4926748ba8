/*
 * Constructs a settings page held on its session, giving it the object name the language files
 * use.
 */
#include "dialog/qt/ConfigPage.h"

namespace vm {

ConfigPage::ConfigPage(Session& session, const char* name) : session_(session) { setObjectName(name); }

ConfigPage::~ConfigPage() = default;

} // namespace vm
