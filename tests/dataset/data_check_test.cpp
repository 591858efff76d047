// SPDX-License-Identifier: GPL-2.0-or-later
// The bundled data set passes the data-set check that mod authors run on
// theirs: no finding in any table, picture, text file or level.
#include "dataset_support.h"

#include "datacheck/data_check.h"

#include <gtest/gtest.h>

namespace vallorn::dataset_test {
namespace {

TEST(DatasetCheck, TheBundledSetHasNoFindings) {
#ifndef VALLORN_DATASET_PICTURES
    GTEST_SKIP() << "built without Qt: the data set has no pictures";
#endif
    std::string found;
    for (const datacheck::Finding& finding : datacheck::checkDataSet(builtData()))
        found += datacheck::describe(finding) + "\n";
    EXPECT_EQ(found, "");
}

} // namespace
} // namespace vallorn::dataset_test
