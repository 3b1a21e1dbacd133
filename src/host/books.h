#pragma once
// Every reference book the host offers, as data: the menu it sits in, its
// menu text, the module export that opens it, the window tag it gets and the
// arguments its loader takes. An entry is offered when the loaded module
// exports its loader, so books appear as the module grows.

#include <QString>

#include <span>

namespace host {

// What a loader takes after the application object.
enum class LoaderArgs {
  None,      // (app)
  Catalogue, // (app, access, report, reportData)
  Kind,      // (app, kind)
  Operator,  // (app, operatorId)
};

struct Book {
  const char* group;   // menu title
  const char* caption; // menu item text
  const char* loader;  // export name
  const char* tag;     // tag of the window it opens (the operator's: its prefix)
  LoaderArgs args = LoaderArgs::None;
  const char* argument = ""; // the programme kind of a Kind loader
  bool modal = false;        // the loader returns once its window is closed
  const char* name = "";     // objectName of the menu action
};

// The menus in the order they appear.
std::span<const char* const> BookGroups();
// Every book, in menu order.
std::span<const Book> Books();

// The book named by a command-line request "TAG" or "TAG:ARGUMENT", where the
// argument is a programme kind or an operator key. With a kind, the book of
// that kind is chosen when there is one. nullptr when no book has the tag.
const Book* FindBook(const QString& request, QString* argument = nullptr);

} // namespace host
