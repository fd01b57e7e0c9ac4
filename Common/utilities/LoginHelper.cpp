/*
 * Registers the helper program in the module folder as a login item, or removes it, and returns
 * that call's result.
 */
#include "Common/utilities/LoginHelper.h"

#include "Common/shared/GlobalVariables.h"
#include "platform/LoginItem.h"
#include "platform/Modules.h"

#include <QFile>

bool setLoginHelperEnabled(bool isEnabled)
{
    return setLoginItemEnabled(GlobalVariables::LoginHelperIdentifier,
                               QFile::decodeName((moduleFolder() / "ParceloHelper").c_str()), isEnabled);
}
