#pragma once
// Printing a window's grid: the printer dialog (cancel stops), then one
// header line and below it the picture of the grid, scaled to the rest of
// the page keeping its ratio.
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace sv {

enum class PrintOrientation { Portrait, Landscape };

// Shows the printer dialog for the printer; true when the user chose to print.
// Tests pass their own (a PDF file, no dialog).
using PrintDialogFn = std::function<bool(QWidget* owner, QPrinter& printer)>;

// Draws the header line and the grid picture on the printer's first page.
// False, with a description, when the printer cannot be drawn on.
bool renderGridPage(QPrinter& printer, QWidget* grid, const QString& header, QString* error);

// The whole command: dialog, page, and "Print Err " + description through the
// message service when printing failed.
void PrintGrid(QWidget* owner, QWidget* grid, const QString& header, PrintOrientation orientation,
               const PrintDialogFn& dialog = {});

}  // namespace sv
