/*
 * Holds the host's reference-book table as constant data, grouped under five menu titles, and
 * finds a book from a command-line request. BookGroups and Books hand out the static arrays as
 * spans in menu order, so the spans and any Book pointer taken from them stay valid for the whole
 * run. FindBook splits the request at its first colon, matches the part before it against the
 * window tags, and among books sharing a tag prefers the Kind entry whose programme kind equals
 * the argument.
 */
#include "books.h"

#include <array>

namespace host {
namespace {

constexpr const char* kDictionaries = "Справочники";
constexpr const char* kUnits = "Корвелы агрегатов";
constexpr const char* kAssemblies = "Основные изделия";
constexpr const char* kRotors = "Винты";
constexpr const char* kMaintenance = "Техническое обслуживание";

// The menus are built by walking these titles and then the books whose group text equals one, so a
// book with a group not listed here appears in no menu.
constexpr std::array kGroups = {kDictionaries, kUnits, kAssemblies, kRotors, kMaintenance};

using A = LoaderArgs;

// The menu action names are the loaders' (plus the kind where one loader
// serves two entries), so tools and tests find an entry by its export.
constexpr std::array kBooks = {
    Book{kDictionaries, "Авиаремонтные предприятия", "_LoadKorARZ", "frmKorARZ"},
    Book{kDictionaries, "Дополнительное оборудование", "_LoadKorDopObor", "frmKorDopObor"},
    Book{kDictionaries, "Эксплуатанты", "_LoadKorExpluatantFrm", "frmKorExpluatant", A::None, "",
         true},
    Book{kDictionaries, "Договоры лизинга", "_LoadKorLizDog", "frmKorLizDog"},
    Book{kDictionaries, "Масла и смазки", "_LoadKorMaslo", "frmKorMaslo"},
    Book{kDictionaries, "Места базирования ВС", "_LoadKorMestoBazVS", "frmKorMestoBazVS"},
    Book{kDictionaries, "Места выполнения ТО", "_LoadKorMestoTO", "frmKorMestoTO"},
    Book{kDictionaries, "Места хранения компонентов ВС", "_LoadKorSkladCompVS",
         "frmKorSkladCompVS"},
    Book{kDictionaries, "Собственники и арендаторы", "_LoadKorSobst", "frmKorSobst"},
    Book{kDictionaries, "Средства объективного контроля", "_LoadKorSOK", "frmKorSOK"},
    Book{kDictionaries, "Работы, доступные для планирования", "_LoadKorPlanRabot",
         "frmKorPlanRabot"},

    Book{kUnits, "Агрегаты планера", "_LoadKorAgregatFrm", "frmKorAgregat", A::Catalogue},
    Book{kUnits, "Агрегаты двигателей", "_LoadKorAgrDvigFrm", "frmKorAgrDvig", A::Catalogue},
    Book{kUnits, "Агрегаты ВСУ", "_LoadKorAgrVSUFrm", "frmKorAgrVSU", A::Catalogue},
    Book{kUnits, "Поиск агрегатов", "_LoadSearchKorAgr", "frmSearchKorAgr"},

    Book{kAssemblies, "Двигатели", "_LoadKorDvigatelFrm", "frmKorDvigatel"},
    Book{kAssemblies, "ВСУ", "_LoadKorVSUFrm", "frmKorVSU"},
    Book{kAssemblies, "Редукторы", "_LoadKorReductorFrm", "frmKorReductor"},
    Book{kAssemblies, "Планер", "_LoadKorPlanerFrm", "frmKorPlaner"},
    Book{kAssemblies, "Агрегаты ЗЦУ", "_LoadKorZCUFrm", "frmKorZCU"},
    Book{kAssemblies, "Лебедки", "_LoadKorLebedkaFrm", "frmKorLebedka"},
    Book{kAssemblies, "Внешние подвески", "_LoadKorPodveskaFrm", "frmKorPodveska"},
    Book{kAssemblies, "Шланги", "_LoadKorShlangFrm", "frmKorShlang"},
    Book{kAssemblies, "Программа КИП", "_LoadKorKIPFrm", "frmKorKIP"},

    Book{kRotors, "Несущие винты и лопасти", "_LoadKorNesVintFrm", "frmKorNesVint"},
    Book{kRotors, "Рулевые винты", "_LoadKorHvostVintFrm", "frmKorHvostVint"},
    Book{kRotors, "Воздушные винты", "_LoadKorVozdVintFrm", "frmKorVozdVint"},

    Book{kMaintenance, "Формы ТО планера", "_LoadKorFormPTOPlanerFrm", "frmKorFormPTOPlaner"},
    Book{kMaintenance, "Формы ТО двигателей", "_LoadKorFormPTODvigFrm", "frmKorFormPTODvig"},
    Book{kMaintenance, "Отслеживаемые работы", "_LoadKorOtslRab", "frmKorOtslRab"},
    Book{kMaintenance, "Общие данные эксплуатанта...", "_LoadKorObDanExplFrm", "frmKorObDanExp",
         A::Operator},
    Book{kMaintenance, "Программа ТО планера", "_LoadKorProgTO", "frmKorProgTO", A::Kind, "PLANER",
         false, "_LoadKorProgTO_PLANER"},
    Book{kMaintenance, "Программа ТО двигателей", "_LoadKorProgTO", "frmKorProgTO", A::Kind,
         "DVIGATEL", false, "_LoadKorProgTO_DVIGATEL"},
};

} // namespace

// A view over the static array; nothing is copied.
std::span<const char* const> BookGroups() {
  return kGroups;
}

std::span<const Book> Books() {
  return kBooks;
}

// Returns a pointer into kBooks, so callers such as BookAction can key on its address.
const Book* FindBook(const QString& request, QString* argument) {
  // Only the first colon splits: "frmKorProgTO:PLANER" gives tag frmKorProgTO and argument PLANER,
  // and any later colon stays in the argument.
  const qsizetype colon = request.indexOf(':');
  const QString tag = colon < 0 ? request : request.left(colon);
  const QString arg = colon < 0 ? QString() : request.mid(colon + 1);
  // The argument is written out even when no book has the tag.
  if (argument)
    *argument = arg;
  const Book* found = nullptr;
  for (const Book& book : kBooks) {
    if (tag != QLatin1String(book.tag))
      continue;
    // The first book with the tag is kept as the fallback: "frmKorProgTO" alone, or with an
    // unknown kind, yields the PLANER entry because it comes first.
    if (!found)
      found = &book;
    // Only Kind books compare the argument, without regard to case, so "frmKorProgTO:dvigatel"
    // passes the PLANER entry and returns the DVIGATEL one; for other books the argument is just
    // handed back.
    if (book.args == LoaderArgs::Kind &&
        arg.compare(QString::fromUtf8(book.argument), Qt::CaseInsensitive) == 0)
      return &book;
  }
  // nullptr when no book carries the tag.
  return found;
}

} // namespace host
