#include "platform/widgets/ColumnWidths.h"

#include "tests/support/Support.h"

#include <numeric>

TEST(ColumnWidths, AColumnTakesOnlyWhatTheOthersHaveToSpare)
{
    const struct
    {
        QList<ColumnSpace> columns;
        QList<int> widths;
    } cases[] = {
        // A cut kind beside a name with room: the kind takes as much as it lacks.
        {{{100, 160}, {200, 120}}, {160, 140}},
        // The name can spare only 30, so the kind stays cut, and the name keeps all it needs.
        {{{100, 160}, {200, 170}}, {130, 170}},
        // From the first that has room, then from the next.
        {{{100, 200}, {150, 120}, {200, 150}}, {180, 120, 150}},
        // Both lack room: nothing moves.
        {{{100, 160}, {200, 300}}, {100, 200}},
        // Both have room: nothing moves.
        {{{100, 60}, {200, 150}}, {100, 200}},
        // A later column may take what an earlier one has left over.
        {{{100, 80}, {200, 260}}, {80, 220}},
        {{}, {}},
    };
    for (const auto &[columns, widths] : cases) {
        EXPECT_EQ(fitColumns(columns), widths);
        int total = 0;
        for (const ColumnSpace &column : columns)
            total += column.width;
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), total);
    }
}
