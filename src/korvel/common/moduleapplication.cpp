#include "moduleapplication.h"

#include "ui/application.h"

#include <QPointer>

namespace korvel {
namespace {

// Guarded: a host that destroys its application object (and makes another)
// never leaves the module holding a freed one. Kept on the heap and never
// destroyed, because the library's unload handler still uses it after static
// objects are gone.
QPointer<TApplication>& hostApplication() {
  static auto* application = new QPointer<TApplication>;
  return *application;
}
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
  TApplication* host = hostApplication();
  return host ? host : ownApplication();
}

TApplication* SavedApplication() {
  return g_saved;
}

void SwapApplication(TApplication* host) {
  if (!host || (g_saved && hostApplication()))
    return;
  g_saved = ownApplication();
  hostApplication() = host;
}

void RestoreApplication() {
  if (!g_saved)
    return;
  hostApplication() = nullptr; // the module's own is used when none is set
  g_saved = nullptr;
}

} // namespace korvel
