#pragma once

#include "tests/support/Desktop.h"
#include "tests/support/Files.h"
#include "tests/support/SessionBus.h"
#include "tests/support/Support.h"

/// A desktop session whose entries are those of the package, leading to the programs of this build.
class Session : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Makes the application's entry count as deleted, even where the package is installed.
    static void uninstallApplication();

    /// Ends the application, if the bus has started it, and waits until it has gone.
    static void quitApplication();

    SessionBus bus;
    Desktop desktop;
};
