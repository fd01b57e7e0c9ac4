#pragma once

#include "View Controllers/MainPage/status-item/PopoverContent.h"

/// Offers to extract an archive that has arrived in the watched folder.
class QNAutoExtractViewController : public PopoverContent
{
    Q_OBJECT

public:
    explicit QNAutoExtractViewController(const QString &detectedFilePath);

private:
    void extract();

    QString m_detectedFilePath;
};
