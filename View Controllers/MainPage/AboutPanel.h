/*
 * Declares the dialog that shows the application's name and version.
 */
#pragma once

#include <QDialog>

class AboutPanel : public QDialog
{
    Q_OBJECT

public:
    explicit AboutPanel(QWidget *parent);
};
