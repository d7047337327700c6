#include "toolkit/program_version.h"

#ifndef QD_VERSION
#error "the build defines QD_VERSION, the project's version"
#endif

const char* programVersion() {
    return QD_VERSION;
}
