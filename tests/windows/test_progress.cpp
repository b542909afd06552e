// The progress window of long operations.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "core/windows/Twips.h"
#include "tavdata/windows/frmProgress.h"

TEST(ProgressWindow, OpensBesideItsOwnerAtZero) {
  QWidget owner;
  owner.move(200, 100);
  sv::frmProgress progress(&owner);
  EXPECT_EQ(progress.bar()->minimum(), 0);
  EXPECT_EQ(progress.bar()->maximum(), 100);
  EXPECT_EQ(progress.bar()->value(), 0);
  // The window opens 350 twips right of and 50 twips below its owner, so with the owner at (200,
  // 100) it sits at (200 + twips(350), 100 + twips(50)).
  EXPECT_EQ(progress.pos(), QPoint(200 + sv::twips(350), 100 + sv::twips(50)));
  EXPECT_NE(progress.findChild<QLabel*>(), nullptr);
  EXPECT_EQ(progress.findChild<QLabel*>()->text(), "読込み中");
  EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);
  // The window's own setMaximum and setValue reach the bar, whose maximum reads back 12 and value
  // 5.
  progress.setMaximum(12);
  progress.setValue(5);
  EXPECT_EQ(progress.bar()->maximum(), 12);
  EXPECT_EQ(progress.bar()->value(), 5);
}
