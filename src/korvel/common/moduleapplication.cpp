#include "moduleapplication.h"

#include "ui/application.h"

#include <QPointer>

namespace korvel {
namespace {

// Guarded: a host that destroys its application object (and makes another)
// never leaves the module holding a freed one.
QPointer<TApplication> g_application;
TApplication* g_saved = nullptr;

// Created on first use, so that loading the library creates nothing.
TApplication* ownApplication() {
  static TApplication* own = [] {
    auto* app = new TApplication;
    app->setObjectName(QStringLiteral("korvelApplication"));
    return app;
  }();
  return own;
}

} // namespace

TApplication* Application() {
  return g_application ? g_application.data() : ownApplication();
}

TApplication* SavedApplication() {
  return g_saved;
}

void SwapApplication(TApplication* host) {
  if (!host || (g_saved && g_application))
    return;
  g_saved = ownApplication();
  g_application = host;
}

void RestoreApplication() {
  if (!g_saved)
    return;
  g_application = nullptr; // the module's own is used when none is set
  g_saved = nullptr;
}

} // namespace korvel
