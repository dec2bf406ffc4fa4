/*
 * Builds a bar of labels whose object names are control numbers, then switches it between two
 * groups with ShowSurfBarControls. One group has to be visible exactly while the other is hidden.
 */
#include "common/ui/info_bar_controls.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

TEST(ShowSurfBarControls, EitherTheStatisticsOrTheScanControls) {
  const int engrave[] = {1027, 1953, 1029, 1030, 1044, 1952, 1346, 1961};
  const int surface[] = {2151, 1954, 1956, 1957, 2150, 1972};
  QWidget bar;
  auto control = [&bar](int id) {
    auto* c = new QLabel(&bar);
    c->setObjectName(QString::number(id));
    return c;
  };
  for (int id : engrave) control(id);
  for (int id : surface) control(id);
  QLabel* other = control(1013);  // the work percentage belongs to both
  bar.show();
  auto visible = [&bar](int id) {
    return bar.findChild<QWidget*>(QString::number(id))->isVisible();
  };
  // Going back to true checks that hidden controls are shown again.
  for (bool surf : {true, false, true}) {
    ShowSurfBarControls(&bar, surf);
    for (int id : engrave) EXPECT_EQ(visible(id), !surf) << id;
    for (int id : surface) EXPECT_EQ(visible(id), surf) << id;
    EXPECT_TRUE(other->isVisible());
  }

  QWidget partial;  // a bar without some of the controls
  // These two calls pass by returning without a crash.
  ShowSurfBarControls(&partial, true);
  ShowSurfBarControls(nullptr, true);
}
