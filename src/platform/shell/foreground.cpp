/*
 * An installed provider answers in place of the lookup; otherwise the title comes from
 * QApplication's active window, which is null when no window of this application is active.
 */
#include "foreground.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace Shell {
namespace {
ForegroundTitleProvider g_provider;
} // namespace

QString ForegroundWindowTitle() {
  if (g_provider)
    return g_provider();
  const QWidget* window = QApplication::activeWindow();
  return window ? window->windowTitle() : QString();
}

ForegroundTitleProvider SetForegroundTitleProvider(ForegroundTitleProvider provider) {
  std::swap(provider, g_provider);
  return provider;
}

} // namespace Shell
