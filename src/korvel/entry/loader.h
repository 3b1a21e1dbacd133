#pragma once
// The steps every loader takes: make the host's application the module's,
// create the window, remember it in its exported pointer, tag it, refresh it
// and show it. The large windows build inside a busy frame.

#include "common/korform.h"
#include "common/moduleapplication.h"

#include "ui/form.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class TApplication;

namespace korvel {

// Wait cursor on the host's main form and no repainting of its MDI area
// while a large window builds. End() puts both back; a loader that fails
// leaves them to the host, which restores them.
class BusyFrame {
public:
  explicit BusyFrame(TApplication* app);
  void End();

private:
  TApplication* app_;
};

// Clears an exported pointer when the window it designates is freed, so the
// host never reaches a freed window through it.
template <class Form> void TrackExported(Form* form, Form*& exported) {
  exported = form;
  QObject::connect(form, &QObject::destroyed, [&exported, form] {
    if (exported == form)
      exported = nullptr;
  });
}

struct LoadOptions {
  bool busy = false;
  bool modal = false;
};

// store runs between creation and refresh (the loader's own arguments).
template <class Form>
void LoadForm(TApplication* app, Form*& exported, const QString& tag, LoadOptions options = {},
              const std::function<void(Form&)>& store = {}) {
  SwapApplication(app);
  std::optional<BusyFrame> busy;
  if (options.busy)
    busy.emplace(Application());
  auto* form = CreateForm<Form>(Application());
  TrackExported(form, exported);
  try {
    if (store)
      store(*form);
    form->SetHint(tag);
    form->RefreshForm();
  } catch (...) {
    // A window that could not be filled is not left half-built: it is freed
    // (clearing its pointer) and the error goes to the host.
    delete form;
    throw;
  }
  if (options.modal)
    form->ShowModal(); // returns once the window is closed and freed
  else
    form->Show();
  if (busy)
    busy->End();
}

} // namespace korvel
