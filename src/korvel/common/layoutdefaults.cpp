/*
 * Holds, as constant tables, the default pixel sizes of each window's layout, one section per
 * window and one key per stored size, and answers lookups into them. Each section points at a key
 * array, and some arrays back more than one window. findLayoutSection finds a window's section by
 * its tag, scaledDefault turns a default into pixels for a display scale, and layoutTarget tells
 * which component a key sizes and along which axis. The tables never change after static
 * initialisation, so the spans and pointers handed out stay valid for the rest of the process.
 */
#include "layoutdefaults.h"

#include <array>
#include <cmath>

namespace korvel {
namespace {

// The two unit catalogues share one layout.
constexpr LayoutKey kAgregat[] = {{"PanBottom_Heidht", 360},  {"PanLeft_Width", 350},
                                  {"PanLeftTop_Heidht", 158}, {"PanOsobye_Heidht", 58},
                                  {"PanPlace_Heidht", 104},   {"PanRemarca_Heidht", 102},
                                  {"PanRight_Width", 350},    {"PanRightTop_Heidht", 175},
                                  {"PanTipProdl_Heidht", 80}, {"PanEdit_Heidht", 58}};
// Same keys as kAgregat in the same order; only some of the values differ, mostly smaller heights.
constexpr LayoutKey kAgrVSU[] = {{"PanBottom_Heidht", 336},  {"PanLeft_Width", 350},
                                 {"PanLeftTop_Heidht", 138}, {"PanOsobye_Heidht", 50},
                                 {"PanPlace_Heidht", 104},   {"PanRemarca_Heidht", 75},
                                 {"PanRight_Width", 350},    {"PanRightTop_Heidht", 164},
                                 {"PanTipProdl_Heidht", 73}, {"PanEdit_Heidht", 50}};
// A key with no panel prefix, here "Width" and "Heidht", sizes the window itself rather than a
// panel (see layoutTarget).
constexpr LayoutKey kSearch[] = {{"PanBottom_Heidht", 48}, {"Width", 860}, {"Heidht", 582}};
constexpr LayoutKey kARZ[] = {{"PanBottom_Heidht", 93}, {"Width", 310}, {"Heidht", 398}};
constexpr LayoutKey kDopObor[] = {{"PanBottom_Heidht", 76}, {"Width", 410}, {"Heidht", 440}};
constexpr LayoutKey kSOK[] = {{"PanBottom_Heidht", 118}, {"Width", 410}, {"Heidht", 440}};
// Here the window's own size comes first. Key order differs between arrays and is kept as written,
// because each array's order is the order its keys are written.
constexpr LayoutKey kDvigatel[] = {{"Width", 940},
                                   {"Heidht", 601},
                                   {"PanBottom_Heidht", 197},
                                   {"PanLeft_Width", 366},
                                   {"PanLeftTop_Heidht", 50},
                                   {"PanLeftBottom_Heidht", 50},
                                   {"PanRightTop_Heidht", 70},
                                   {"PanEdit_Heidht", 50}};
constexpr LayoutKey kExpluatant[] = {{"PanBottom_Heidht", 88}, {"Width", 399}, {"Heidht", 446}};
constexpr LayoutKey kFormPTOPlaner[] = {{"Width", 850},
                                        {"Heidht", 536},
                                        {"PanBottom_Heidht", 218},
                                        {"PanEdit_Heidht", 50},
                                        {"PanLeft_Width", 260}};
constexpr LayoutKey kFormPTODvig[] = {{"Width", 740},
                                      {"Heidht", 480},
                                      {"PanBottom_Heidht", 154},
                                      {"PanEdit_Heidht", 50},
                                      {"PanLeft_Width", 260}};
constexpr LayoutKey kProgTO[] = {{"Width", 511}, {"Heidht", 231}, {"PanEdit_Heidht", 55}};
constexpr LayoutKey kKIP[] = {{"Width", 840},
                              {"Heidht", 520},
                              {"PanBottom_Heidht", 120},
                              {"PanEdit_Heidht", 48},
                              {"PanLeft_Width", 330}};
constexpr LayoutKey kMaslo[] = {{"Width", 300}, {"Heidht", 400}, {"PanBottom_Heidht", 55}};
constexpr LayoutKey kMestoBazVS[] = {{"Width", 375}, {"Heidht", 398}, {"PanBottom_Heidht", 110}};
// Mixes the "Heidht" and "Height" spellings. layoutTarget reads both as heights, since only
// "Width" after the last "_" counts as a width, and each key is stored exactly as spelt here.
constexpr LayoutKey kObDanExp[] = {{"Width", 970},
                                   {"Heidht", 548},
                                   {"PanLeft_Width", 476},
                                   {"PanLeftTop_Height", 282},
                                   {"PanVladelets_Height", 84},
                                   {"PanEdit_Height", 57},
                                   {"PanRightTop_Height", 250},
                                   {"PanRegUGA_Height", 150},
                                   {"Pan36GA_Height", 118}};
constexpr LayoutKey kPlaner[] = {{"Width", 580},         {"Heidht", 556},
                                 {"PanTop_Heidht", 151}, {"PanName_Heidht", 49},
                                 {"PanEdit_Heidht", 54}, {"PanProdMR_Heidht", 137}};
constexpr LayoutKey kReductor[] = {{"Width", 886},
                                   {"Heidht", 601},
                                   {"PanBottom_Heidht", 197},
                                   {"PanLeft_Width", 348},
                                   {"PanLeftTop_Height", 50},
                                   {"PanLeftBottom_Height", 50},
                                   {"PanRightTop_Height", 70},
                                   {"PanEdit_Height", 50}};
constexpr LayoutKey kShlang[] = {{"Width", 860},
                                 {"Heidht", 604},
                                 {"PanBottom_Heidht", 172},
                                 {"PanLeft_Width", 340},
                                 {"PanEdit_Height", 48}};
constexpr LayoutKey kSmallList[] = {{"Width", 320}, {"Heidht", 400}, {"PanBottom_Heidht", 86}};
constexpr LayoutKey kPlanRabot[] = {{"Width", 470}, {"Heidht", 440}, {"PanBottom_Heidht", 86}};
constexpr LayoutKey kSobst[] = {{"Width", 440}, {"Heidht", 458}, {"PanBottom_Heidht", 100}};
// PanEdit_Width is the one panel size in this window stored as a width; layoutTarget reports
// isWidth true for it.
constexpr LayoutKey kVSU[] = {{"Width", 820},
                              {"Heidht", 520},
                              {"PanBottom_Heidht", 197},
                              {"PanName_Height", 50},
                              {"PanMasloEdit_Height", 50},
                              {"PanEdit_Width", 300}};
constexpr LayoutKey kZCU[] = {
    {"Width", 818},         {"Heidht", 604},        {"PanBottom_Heidht", 130},
    {"PanLeft_Width", 313}, {"PanName_Height", 83}, {"PanResurs_Height", 83}};
constexpr LayoutKey kLebedka[] = {
    {"Width", 818},         {"Heidht", 604},        {"PanBottom_Heidht", 158},
    {"PanLeft_Width", 310}, {"PanEdit_Height", 56}, {"PanRightBottom_Heidht", 56}};
// The tail rotor and propeller windows share one layout.
constexpr LayoutKey kVint[] = {{"PanLeftVt_Width", 250},  {"PanRightVt_Width", 250},
                               {"PanProdVt_Heidht", 63},  {"PanEditVt_Heidht", 28},
                               {"PanLeftLop_Width", 265}, {"PanRightTopLop_Height", 63},
                               {"PanProdLop_Width", 265}, {"PanEtapLop_Width", 265}};
// Shares the four Lop keys and their values with kVint but has Vt panels of its own, e.g.
// PanOsobyeVt_Heidht and no PanProdVt_Heidht.
constexpr LayoutKey kNesVint[] = {
    {"PanLeftVt_Width", 286},   {"PanLeftTopVt_Heidht", 70}, {"PanOsobyeVt_Heidht", 66},
    {"PanEditVt_Heidht", 50},   {"PanRightVt_Width", 286},   {"PanTipProdlVt_Heidht", 70},
    {"PanProdMRVt_Heidht", 86}, {"PanLeftLop_Width", 265},   {"PanRightTopLop_Height", 63},
    {"PanProdLop_Width", 265},  {"PanEtapLop_Width", 265}};
constexpr LayoutKey kPodveska[] = {{"Width", 818},
                                   {"Heidht", 604},
                                   {"PanBottom_Heidht", 175},
                                   {"PanLeft_Width", 310},
                                   {"PanLeftTop_Heidht", 81},
                                   {"PanEdit_Height", 45},
                                   {"PanRightBottom_Heidht", 45}};
constexpr LayoutKey kLizDog[] = {{"Width", 320}, {"Heidht", 400}, {"PanBottom_Heidht", 60}};
// "PanEit_Heidht" stores the height of the tracked-works window's PanEdit.
// The window's own size is ours: the design kept it in its form.
constexpr LayoutKey kOtslRab[] = {{"Width", 1100},
                                  {"Heidht", 520},
                                  {"PanBottom_Heidht", 156},
                                  {"PanLeft_Width", 520},
                                  {"PanEit_Heidht", 47}};

// One entry per window, in the order layoutSections hands them out. tag and section are equal for
// every window but frmKorVSU, whose settings live under "frmKorVSU.v2", so a lookup uses tag and a
// settings read or write uses section. kAgregat, kSmallList and kVint each back two windows, so
// editing one of those arrays changes both windows' defaults.
const std::array kSections = {
    LayoutSection{"frmKorAgrDvig", "frmKorAgrDvig", kAgregat},
    LayoutSection{"frmKorAgregat", "frmKorAgregat", kAgregat},
    LayoutSection{"frmKorAgrVSU", "frmKorAgrVSU", kAgrVSU},
    LayoutSection{"frmSearchKorAgr", "frmSearchKorAgr", kSearch},
    LayoutSection{"frmKorARZ", "frmKorARZ", kARZ},
    LayoutSection{"frmKorDopObor", "frmKorDopObor", kDopObor},
    LayoutSection{"frmKorSOK", "frmKorSOK", kSOK},
    LayoutSection{"frmKorDvigatel", "frmKorDvigatel", kDvigatel},
    LayoutSection{"frmKorExpluatant", "frmKorExpluatant", kExpluatant},
    LayoutSection{"frmKorFormPTOPlaner", "frmKorFormPTOPlaner", kFormPTOPlaner},
    LayoutSection{"frmKorFormPTODvig", "frmKorFormPTODvig", kFormPTODvig},
    LayoutSection{"frmKorProgTO", "frmKorProgTO", kProgTO},
    LayoutSection{"frmKorKIP", "frmKorKIP", kKIP},
    LayoutSection{"frmKorMaslo", "frmKorMaslo", kMaslo},
    LayoutSection{"frmKorMestoBazVS", "frmKorMestoBazVS", kMestoBazVS},
    LayoutSection{"frmKorObDanExp", "frmKorObDanExp", kObDanExp},
    LayoutSection{"frmKorPlaner", "frmKorPlaner", kPlaner},
    LayoutSection{"frmKorReductor", "frmKorReductor", kReductor},
    LayoutSection{"frmKorShlang", "frmKorShlang", kShlang},
    LayoutSection{"frmKorSkladCompVS", "frmKorSkladCompVS", kSmallList},
    LayoutSection{"frmKorMestoTO", "frmKorMestoTO", kSmallList},
    LayoutSection{"frmKorPlanRabot", "frmKorPlanRabot", kPlanRabot},
    LayoutSection{"frmKorSobst", "frmKorSobst", kSobst},
    LayoutSection{"frmKorVSU", "frmKorVSU.v2", kVSU},
    LayoutSection{"frmKorZCU", "frmKorZCU", kZCU},
    LayoutSection{"frmKorLebedka", "frmKorLebedka", kLebedka},
    LayoutSection{"frmKorVozdVint", "frmKorVozdVint", kVint},
    LayoutSection{"frmKorHvostVint", "frmKorHvostVint", kVint},
    LayoutSection{"frmKorNesVint", "frmKorNesVint", kNesVint},
    LayoutSection{"frmKorPodveska", "frmKorPodveska", kPodveska},
    LayoutSection{"frmKorLizDog", "frmKorLizDog", kLizDog},
    LayoutSection{"frmKorOtslRab", "frmKorOtslRab", kOtslRab},
};

} // namespace

// Returns a view over the static array; no sections are copied.
std::span<const LayoutSection> layoutSections() {
  return kSections;
}

// Linear search that compares the window tag with each section's tag, not its section name, and
// returns the first match. "frmKorVSU.v2" therefore finds nothing, and any unknown tag gives
// nullptr.
const LayoutSection* findLayoutSection(const QString& tag) {
  for (const LayoutSection& s : kSections)
    if (tag == QLatin1String(s.tag))
      return &s;
  return nullptr;
}

// Multiplies in double, so the float scale adds no rounding of its own before truncation. 350 at
// scale 1.25 gives 437.5 and is stored as 437; -437.5 would become -437, and any product between 0
// and 1 becomes 0.
int scaledDefault(int pixels, float scale) {
  return static_cast<int>(std::trunc(static_cast<double>(pixels) * static_cast<double>(scale)));
}

// Only the exact keys "Width" and "Heidht" size the window itself, with an empty component. Any
// other key is split at its last "_": the part before it names the component, and the part after
// it decides the axis.
LayoutTarget layoutTarget(const char* key) {
  const QString k = QLatin1String(key);
  if (k == QLatin1String("Width"))
    return {QString(), true};
  if (k == QLatin1String("Heidht"))
    return {QString(), false};
  // Worked example: "PanLeftTop_Heidht" gives sep 10, suffix "Heidht" and component "PanLeftTop".
  // A key with no "_" gives sep -1, so mid(0) and left(-1) both return the whole key.
  const qsizetype sep = k.lastIndexOf('_');
  const QString suffix = k.mid(sep + 1);
  // The tracked works' key of its "PanEdit" panel is spelt so in files.
  const QString component =
      k.left(sep) == QLatin1String("PanEit") ? QStringLiteral("PanEdit") : k.left(sep);
  // Only the exact suffix "Width" counts as a width, so "Heidht" and "Height" both come out as
  // heights; kVSU's "PanEdit_Width" yields {"PanEdit", true}.
  return {component, suffix == QLatin1String("Width")};
}

} // namespace korvel
