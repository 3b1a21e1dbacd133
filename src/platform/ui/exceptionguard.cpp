/*
 * Turns a captured exception into the text and details a user sees, and routes an exception that
 * escaped a guarded handler to the application of the form owning its context. If no form owns the
 * context it goes to the current application, and if there is none it goes to the log.
 */
#include "exceptionguard.h"

#include "application.h"
#include "errors.h"
#include "form.h"

#include <QtGlobal>

QString ExceptionMessage(const std::exception_ptr& error) {
  try {
    // A null pointer throws nothing and so falls through to the generic text below.
    if (error)
      std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
  }
  return QStringLiteral("Неизвестная ошибка.");
}

QString ExceptionDetails(const std::exception_ptr& error) {
  try {
    if (error)
      std::rethrow_exception(error);
  } catch (const Exception& e) {
    return e.Details();
  } catch (...) {
  }
  return QString();
}

namespace {

// The application of the form that context belongs to.
TApplication* applicationOf(const QObject* context) {
  // Walks up the parents, so a widget nested anywhere inside a form finds that form's application.
  for (const QObject* object = context; object; object = object->parent()) {
    if (const auto* form = qobject_cast<const TForm*>(object))
      return form->Application();
  }
  return TApplication::Current();
}

} // namespace

void HandleGuardedException(const std::exception_ptr& error, const QObject* context) noexcept {
  try {
    if (TApplication* application = applicationOf(context)) {
      application->HandleException(error);
      return;
    }
    qCritical("Unhandled exception: %s", qUtf8Printable(ExceptionMessage(error)));
  } catch (...) {
    // The handler itself failed; all that is left is the log.
    qCritical("The exception handler failed on: %s", qUtf8Printable(ExceptionMessage(error)));
  }
}
