/*
 * The message also becomes the runtime_error text, and a database error passes the engine's
 * message on as the details.
 */
#include "errors.h"

Exception::Exception(const QString& message, const QString& details)
    : std::runtime_error(message.toStdString()), message_(message), details_(details) {}

EDatabaseError::EDatabaseError(const QString& message, const QString& statement,
                               const QString& engineMessage, DbFault fault)
    : Exception(message, engineMessage), statement_(statement), engineMessage_(engineMessage),
      fault_(fault) {}
