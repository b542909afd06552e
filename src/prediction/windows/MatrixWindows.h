#pragma once
// The matrix odds windows: 馬連 (frmUma), ワイド (frmWide) and 枠連 (frmWak).
// Each shows one pair matrix of its race, ordered by the option stored in
// the settings (UmaOdds for the first two, WakOdds for the third); a click
// on an option refills the matrix and clears the marks.
#include <QButtonGroup>
#include <functional>

#include "core/Settings.h"
#include "prediction/windows/OddsWindow.h"
#include "prediction/windows/PrintGrid.h"

namespace sv {

class MatrixWindow : public OddsWindow {
  Q_OBJECT
 public:
  struct Config {
    const char* name;     // object name: the class name
    const char* caption;  // window title
    const char* betType;  // bet type of a marked cell
    std::vector<const char*> options;
    bool printable;
    std::vector<int> panelTwips;
    int Settings::*order;  // the stored order option
    int Settings::*top;
    int Settings::*left;
    MatrixTable (*build)(const RaceOddsSources& odds, int option);
  };

  MatrixWindow(const Config& config, RaceOddsSources odds, Settings& settings, BetSink* sink,
               QWidget* parent = nullptr);

  // Refills with order option i and stores it.
  void selectOrder(int option);
  int order() const { return settings_.*config_.order; }
  int addBets() override;
  // "印刷" (the 馬連 and 枠連 windows).
  void print();
  void setPrintDialog(PrintDialogFn dialog) { printDialog_ = std::move(dialog); }
  QButtonGroup* orderButtons() const { return options_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  Config config_;
  Settings& settings_;
  QButtonGroup* options_ = nullptr;
  PrintDialogFn printDialog_;
};

class frmUma : public MatrixWindow {
  Q_OBJECT
 public:
  frmUma(RaceOddsSources odds, Settings& settings, BetSink* sink, QWidget* parent = nullptr);
};

class frmWide : public MatrixWindow {
  Q_OBJECT
 public:
  frmWide(RaceOddsSources odds, Settings& settings, BetSink* sink, QWidget* parent = nullptr);
};

class frmWak : public MatrixWindow {
  Q_OBJECT
 public:
  frmWak(RaceOddsSources odds, Settings& settings, BetSink* sink, QWidget* parent = nullptr);
};

}  // namespace sv
