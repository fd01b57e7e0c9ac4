#pragma once

#include "preferences/PreferenceBaseVC.h"

/// How and where new zip archives are made.
class PreferenceCompressVC : public PreferenceBaseVC
{
    Q_OBJECT

public:
    PreferenceCompressVC();

private:
    void addVolumeSection();
    void addLevelSection();
    void warnAboutSplitting();
};
