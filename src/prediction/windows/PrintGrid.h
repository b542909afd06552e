#pragma once
// Printing a window's grid: the printer dialog (cancel stops), then one
// header line and below it the picture of the grid, scaled to the rest of
// the page keeping its ratio. The printing itself is done by the print module
// (loaded with the print library at the first print).
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace sv {

enum class PrintOrientation { Portrait, Landscape };

// Shows the printer dialog for the printer; true when the user chose to print.
// Tests pass their own (a PDF file, no dialog).
using PrintDialogFn = std::function<bool(QWidget* owner, QPrinter& printer)>;

// The entry point the print module exports: dialog and page. False, with a
// description, when printing failed; true when printed or cancelled.
using PrintGridPageFn = bool (*)(QWidget* owner, QWidget* grid, const QString& header, bool landscape,
                                 const PrintDialogFn* dialog, QString* error);
inline constexpr const char* kPrintModule = "print";
inline constexpr const char* kPrintGridPageEntry = "sorvanta_print_grid_page_v1";

// The whole command: dialog, page, and "Print Err " + description through the
// message service when printing failed (the print module missing included).
void PrintGrid(QWidget* owner, QWidget* grid, const QString& header, PrintOrientation orientation,
               const PrintDialogFn& dialog = {});

}  // namespace sv
