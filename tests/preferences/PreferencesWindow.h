/*
 * Opens the preferences on a chosen tab and finds controls by the key of their setting, which
 * serves as their object name.
 */
#pragma once

#include "Common/settings/QNDefaults.h"
#include "preferences/PreferenceTabViewController.h"
#include "preferences/PreferenceWindowController.h"
#include "tests/support/Support.h"

/// The preferences, open on one tab.
struct PreferencesWindow : PreferenceWindowController
{
    using Tab = PreferenceTabViewController::Tab;

    explicit PreferencesWindow(Tab tab)
    {
        tabViewController().selectTab(tab);
        show();
    }

    void reopen()
    {
        close();
        show();
    }

    /// The control of a setting.
    template <typename Control, typename T>
    Control &control(Setting<T> setting)
    {
        auto *found = findChild<Control *>(setting.key);
        // A hidden control counts as missing, and the exception ends the test before a null
        // pointer can be dereferenced.
        if (!found || !found->isVisible())
            throw std::runtime_error(std::string("No control for ") + setting.key);
        return *found;
    }
};
