/*
 * Writes a GridTable as an XLSX workbook through libxlsxwriter into a temporary file beside the
 * target, then renames that file over the target only after the workbook closed without error.
 * WriteXlsx checks the column count and picks the temporary name. It creates two cell formats and
 * one layout for the whole table, then splits the rows into parts and has writeSheet fill one
 * worksheet per part, titles first. Every library error goes through check, which raises
 * Exception; the Workbook holder and the Remove guard then free the unwritten book and delete the
 * temporary file.
 */
#include "xlsxexport.h"

#include "errors.h"
#include "sheetlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace korvel::exporting {
namespace {

constexpr int kMaxColumns = 16384;
constexpr int kMaxCellChars = 32767;
constexpr lxw_color_t kSilver = 0xC0C0C0;

QString failure(const QString& path, const QString& reason) {
  return "Не удалось записать файл «" + QDir::toNativeSeparators(path) + "»: " + reason;
}

// Text within the limit and free of carriage returns passes unchanged; otherwise CR LF and a lone
// CR both become LF before the cut, so "a\r\nb\rc" is written as "a\nb\nc".
QByteArray cellText(const QString& text) {
  if (text.size() <= kMaxCellChars && !text.contains(QLatin1Char('\r')))
    return text.toUtf8();
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.left(kMaxCellChars).toUtf8();
}

// The workbook until it is closed (which writes the file); one given up on
// is freed without writing.
struct WorkbookFree {
  void operator()(lxw_workbook* book) const { lxw_workbook_free(book); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

// Each call adds a new format to the book; WriteXlsx makes one for the title row and one for data,
// and every sheet shares the two. Both wrap text, so the row heights from the layout show every
// line.
lxw_format* cellFormat(lxw_workbook* book, bool title) {
  lxw_format* f = workbook_add_format(book);
  format_set_font_name(f, "Arial");
  format_set_font_size(f, kSheetFontPoints);
  format_set_border(f, LXW_BORDER_THIN);
  format_set_text_wrap(f);
  if (title) {
    format_set_bold(f);
    format_set_align(f, LXW_ALIGN_CENTER);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, kSilver);
  } else {
    format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
  }
  return f;
}

void check(lxw_error error, const QString& path) {
  if (error != LXW_NO_ERROR)
    throw Exception(failure(path, QString::fromUtf8(lxw_strerror(error))));
}

// firstRow and endRow bound this sheet's part of table.rows, endRow excluded: with firstRow 0 and
// endRow 3 the sheet has four rows, the titles at row 0 and table.rows[0] to [2] at rows 1 to 3.
void writeSheet(lxw_worksheet* sheet, const GridTable& table, const SheetLayout& layout,
                size_t firstRow, size_t endRow, lxw_format* titleFormat, lxw_format* dataFormat,
                const QString& path) {
  const int cols = int(table.titles.size());
  for (int c = 0; c < cols; ++c)
    check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), layout.columnWidths[size_t(c)],
                               nullptr),
          path);
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, 9); // A4
  worksheet_set_margins(sheet, 0.4, 0.4, 0.6, 0.6);
  // One page wide; a height of 0 lets the sheet run over as many pages as it needs.
  worksheet_fit_to_pages(sheet, 1, 0);
  check(worksheet_repeat_rows(sheet, 0, 0), path);
  // &R puts the text at the right of the footer; &P and &N are Excel's codes for the page number
  // and the page count.
  check(worksheet_set_footer(sheet, "&RСтраница &P из &N"), path);

  const size_t rows = 1 + endRow - firstRow;
  // Rows go out strictly in increasing order, as the constant memory mode set in WriteXlsx needs,
  // since a row already flushed to disk cannot be written again.
  for (size_t r = 0; r < rows; ++r) {
    const QStringList& cells = r == 0 ? table.titles : table.rows[firstRow + r - 1];
    // rowLines has the title at index 0 and table row i at i + 1, so sheet row r (table row
    // firstRow + r − 1) reads index firstRow + r; a one-line row keeps the default height.
    const int lines = layout.rowLines[r == 0 ? 0 : firstRow + r];
    if (lines > 1)
      check(worksheet_set_row(sheet, lxw_row_t(r), SheetLayout::RowHeightPoints(lines), nullptr),
            path);
    lxw_format* format = r == 0 ? titleFormat : dataFormat;
    for (int c = 0; c < cols; ++c) {
      // A row shorter than the titles still gets framed cells up to the last column, and an empty
      // value is written as a blank so that its border shows.
      const QByteArray text = c < cells.size() ? cellText(cells[c]) : QByteArray();
      check(text.isEmpty() ? worksheet_write_blank(sheet, lxw_row_t(r), lxw_col_t(c), format)
                           : worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                                    text.constData(), format),
            path);
    }
  }
}

} // namespace

void WriteXlsx(const GridTable& table, const QString& sheetName, const QString& path) {
  const int cols = int(table.titles.size());
  if (cols > kMaxColumns)
    throw Exception(
        QStringLiteral("В таблице больше %1 колонок: формат XLSX их не вместит.").arg(kMaxColumns));

  // Written beside the file under a name of its own, then put in its place,
  // so that a failure leaves the earlier file as it was.
  // The name is only reserved: the library creates the file itself, with
  // the permissions a new file gets.
  QString temporary;
  {
    QTemporaryFile reserve(path + QStringLiteral(".XXXXXX"));
    if (!reserve.open())
      throw Exception(failure(path, reserve.errorString()));
    temporary = reserve.fileName();
  }
  struct Remove {
    QString path;
    ~Remove() {
      if (!path.isEmpty())
        QFile::remove(path);
    }
  } removeTemporary{temporary};

  {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    const QByteArray file = QFile::encodeName(temporary);
    Workbook book(workbook_new_opt(file.constData(), &options));
    if (!book)
      throw Exception(failure(path, QStringLiteral("книга не создана")));
    const QByteArray title = sheetName.toUtf8();
    lxw_doc_properties properties{};
    properties.title = const_cast<char*>(title.constData());
    check(workbook_set_properties(book.get(), &properties), path);

    lxw_format* titleFormat = cellFormat(book.get(), true);
    lxw_format* dataFormat = cellFormat(book.get(), false);
    const SheetLayout layout = LayOutSheet(table);
    QStringList names;
    // kXlsxMaxRows − 1 is passed so that a part together with its title row still fits in a sheet;
    // names holds the names given so far, and the new sheet's number counts from 1.
    for (const auto& [first, end] : SheetParts(table.rows.size(), kXlsxMaxRows - 1)) {
      names << SheetName(sheetName, int(names.size() + 1), names);
      lxw_worksheet* sheet = workbook_add_worksheet(book.get(), names.back().toUtf8().constData());
      if (!sheet)
        throw Exception(failure(path, "лист «" + names.back() + "» не создан"));
      writeSheet(sheet, table, layout, first, end, titleFormat, dataFormat, path);
    }
    // workbook_close writes the file and frees the workbook whether or not it succeeds, so book
    // gives up the pointer first and WorkbookFree never frees it a second time.
    const lxw_error closed = workbook_close(book.release());
    check(closed, path);
  }
  // On POSIX, rename replaces an existing file at path in one step, so a reader sees either the
  // old file or the new one.
  if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) !=
      0)
    throw Exception(failure(path, QString::fromLocal8Bit(std::strerror(errno))));
  removeTemporary.path.clear();
}

} // namespace korvel::exporting
