#pragma once

namespace engine {

/// Loads the converters of names that readers are known to ask for, and keeps them for the life of the process.
/// From then on a converter of any other character set reads its bytes as ISO-8859-1, which is among those kept, so
/// that nothing is loaded once the process is confined and no name is lost: the program decodes such bytes itself.
void keepNameConverters();

} // namespace engine
