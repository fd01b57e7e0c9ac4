#include "Common/utilities/LoginHelper.h"

#include "Common/shared/GlobalVariables.h"
#include "platform/LoginItem.h"

#include <QCoreApplication>

bool setLoginHelperEnabled(bool isEnabled)
{
    return setLoginItemEnabled(GlobalVariables::LoginHelperIdentifier,
                               QCoreApplication::applicationDirPath() + "/ParceloHelper", isEnabled);
}
