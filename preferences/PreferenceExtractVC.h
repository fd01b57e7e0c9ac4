#pragma once

#include "preferences/PreferenceBaseVC.h"

/// Where extracted items go, what is removed from them, and what happens afterwards.
class PreferenceExtractVC : public PreferenceBaseVC
{
    Q_OBJECT

public:
    PreferenceExtractVC();
};
