/*
 * Runs one print command: it resolves the print module's entry, calls it, and reports a load or
 * print failure through a warning message.
 */
#include "prediction/windows/PrintGrid.h"

#include <string>

#include "core/windows/MessageService.h"
#include "platform/Module.h"

namespace sv {

void PrintGrid(QWidget* owner, QWidget* grid, const QString& header, PrintOrientation orientation,
               const PrintDialogFn& dialog) {
  std::string loadError;
  // If the module or entry cannot be found, print is null and loadError says why.
  auto print = reinterpret_cast<PrintGridPageFn>(moduleEntry(kPrintModule, kPrintGridPageEntry, &loadError));
  QString error;
  if (!print)
    error = QStringLiteral("印刷機能を読み込めません: ") + QString::fromStdString(loadError);
  else if (print(owner, grid, header, orientation == PrintOrientation::Landscape, dialog ? &dialog : nullptr,
                 &error))
    return;
  showMessage(owner, QStringLiteral("Print Err 482 ") + error, MsgIcon::Warning);
}

}  // namespace sv
