#pragma once

namespace tessary {

// Opens one of the app's modules (libtessary-*.so) from the directories the executable's own
// libraries are looked for in, by full path, and gives the address of its entry point; null
// when the module, one of its libraries or the entry point is missing, said once on stderr as
// "tessary: no <lacking>: ...". The module stays loaded for the rest of the process.
void* openAppModule(const char* fileName, const char* entryPoint, const char* lacking);

}  // namespace tessary
