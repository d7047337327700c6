#pragma once

// The program's version, as the build names it ("1.0.0").
const char* programVersion();
