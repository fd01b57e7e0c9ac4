#pragma once

#include "Common/basics/QNError.h"
#include "controls/QNMessageHUD.h"

/// Shows the error as the only banner of the page.
inline void replaceMessage(QWidget *page, QNError error, HudType type)
{
    hideHUDMessage(page);
    showHUDMessage(page, localizedMessage(error), type);
}

/// The same for a job that has failed, whose window may have been closed while it ran.
inline void reportFailure(QWidget *page, QNError error)
{
    page->window()->show();
    replaceMessage(page, error, HudType::Error);
}
