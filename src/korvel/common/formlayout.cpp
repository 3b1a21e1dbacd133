#include "formlayout.h"

#include "ini/inifile.h"
#include "ui/form.h"
#include "ui/panelsize.h"

#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace korvel {
namespace {

// Texts the windows show, as a sample of how wide a font sets them, and its
// width in the font the designed sizes were drawn for: 8-point Tahoma at 96
// dots per inch (11 pixels), every character on whole pixels as Windows
// sets it.
const char16_t kSample[] = u"Периодичность исполнения Длительность периода Состояние Россия / "
                           u"Зарубеж Наименование Добавить Изменить Отмена Расположение: Скрыть "
                           u"АРЗ: Нет До 1-го ремонта: Межремонтный: Назначенный: часов циклов "
                           u"запусков лет";
constexpr double kDesignSampleWidth = 1258;
constexpr double kScaleStep = 0.05;

int extentOf(const TForm& form, const LayoutKey& key) {
  const LayoutTarget target = layoutTarget(key.key);
  if (target.component.isEmpty())
    return target.isWidth ? form.Width() : form.Height();
  const auto* panel = form.findChild<QWidget*>(target.component);
  if (!panel)
    return -1;
  return PanelExtent(panel, target.isWidth ? Qt::Horizontal : Qt::Vertical);
}

void setExtent(TForm& form, const LayoutKey& key, int pixels) {
  const LayoutTarget target = layoutTarget(key.key);
  if (target.component.isEmpty()) {
    if (target.isWidth)
      form.SetWidth(pixels);
    else
      form.SetHeight(pixels);
    return;
  }
  if (auto* panel = form.findChild<QWidget*>(target.component))
    SetPanelExtent(panel, target.isWidth ? Qt::Horizontal : Qt::Vertical, pixels);
}

} // namespace

// The factors a user may set: from half size to four times the design.
constexpr double kLeastScale = 0.5;
constexpr double kLargestScale = 4.0;

float DesktopScale() {
  const QFontMetricsF metrics(QGuiApplication::font());
  const double ratio = metrics.horizontalAdvance(QString::fromUtf16(kSample)) / kDesignSampleWidth;
  return static_cast<float>(std::max(1.0, std::round(ratio / kScaleStep) * kScaleStep));
}

float ReadScale(const QString& iniFileName) {
  const double scale = TIniFile(iniFileName).ReadFloat("MAIN", "SCALE", DesktopScale());
  // A zero, negative, huge or not-a-number factor would open every window
  // at no size (or past any screen) and store that: such a value counts as 1.
  if (!std::isfinite(scale) || scale < kLeastScale || scale > kLargestScale)
    return 1.0F;
  return static_cast<float>(scale);
}

void RestoreLayout(TForm& form, const LayoutSection& section, const QString& iniFileName,
                   float scale) {
  const TIniFile settings(iniFileName);
  for (const LayoutKey& key : section.keys)
    setExtent(
        form, key,
        settings.ReadInteger(section.section, key.key, scaledDefault(key.defaultPixels, scale)));
}

void StoreLayout(const TForm& form, const LayoutSection& section, const QString& iniFileName) {
  TIniFile settings(iniFileName);
  for (const LayoutKey& key : section.keys) {
    const int extent = extentOf(form, key);
    if (extent >= 0)
      settings.WriteInteger(section.section, key.key, extent);
  }
}

void ApplyDefaultLayout(TForm& form, const LayoutSection& section, float scale) {
  for (const LayoutKey& key : section.keys)
    setExtent(form, key, scaledDefault(key.defaultPixels, scale));
}

void WriteDefaultLayout(TIniFile& settings, const LayoutSection& section, float scale) {
  for (const LayoutKey& key : section.keys)
    settings.WriteInteger(section.section, key.key, scaledDefault(key.defaultPixels, scale));
}

} // namespace korvel
