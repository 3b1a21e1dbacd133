#include "errors.h"

Exception::Exception(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

EDatabaseError::EDatabaseError(const QString& message, const QString& statement)
    : Exception(message), statement_(statement) {}
