#pragma once

/// The names on which the application, the file manager's plug-in and the login helper agree.
namespace GlobalVariables {

inline constexpr const char *SharedGroupIdentifier = "group.com.dorvane.mac.utility.zip";
inline constexpr const char *SharedGroupSuiteName = SharedGroupIdentifier;

/// The message that the file manager's menu sends.
inline constexpr const char *RightMouseIdentifier = "com.dorvane.qn.rightmouse.action";

inline constexpr const char *MainAppIdentifier = "com.dorvane.mac.utility.zip";
inline constexpr const char *LoginHelperIdentifier = "com.dorvane.mac.utility.ParceloHelper";

inline constexpr const char *MainAppScheme = "VelmoQuenzo://";
inline constexpr const char *RightMenuUrl = "VelmoQuenzo://rightMenu";
inline constexpr const char *RightMenuUrlPath = "rightMenu";

// Distributed notifications from the application, which carry `MainAppIdentifier`. The first ends the login helper.
inline constexpr const char *KillLaucher = "KillLaucher";
inline constexpr const char *killHelper = "killHelper";

} // namespace GlobalVariables
