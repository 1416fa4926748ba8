#include "dialog/qt/ConfigPage.h"

namespace vm {

ConfigPage::ConfigPage(TfrmConfig& dialog, const char* name) : dialog_(dialog) { setObjectName(name); }

ConfigPage::~ConfigPage() = default;

} // namespace vm
