#pragma once

#include <QFileDialog>

/// An open panel for several files and folders at once. It is Qt's own, since no desktop's takes both.
class AddFilesPanel : public QFileDialog
{
    Q_OBJECT

public:
    AddFilesPanel();

    void accept() override;
};
