#include "common/BusyScope.h"

#include <QVariant>

namespace zep {

namespace {

// The count of open scopes travels with the window itself, so that any window can be made busy.
const char* const BusyProperty = "zepBusyScopes";

int openScopes(const QWidget& window) {
    return window.property(BusyProperty).toInt();
}

} // namespace

BusyScope::BusyScope(QWidget& window) : window_(&window) {
    window.setProperty(BusyProperty, openScopes(window) + 1);
}

BusyScope::~BusyScope() {
    if (window_)
        window_->setProperty(BusyProperty, openScopes(*window_) - 1);
}

bool BusyScope::isBusy(const QWidget& window) {
    return openScopes(window) > 0;
}

} // namespace zep
