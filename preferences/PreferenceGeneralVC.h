#pragma once

#include "preferences/PreferenceBaseVC.h"

class QComboBox;

/// The application's place on the desktop, the watched folder, the task limit and the language.
class PreferenceGeneralVC : public PreferenceBaseVC
{
    Q_OBJECT

public:
    PreferenceGeneralVC();

private:
    void addSystemSection();
    void addOpeningSection();
    void addDownloadSection();
    void addTaskSection();
    void addLanguageSection();

    void showCurrentLanguage();
    void confirmLanguageChange(const QString &code);

    QComboBox *m_languagePopupBtn;
};
