// The release number of ZOLT and KLIX, shown in both programs' help and
// written into the package's LSM file by tools/dist.py.  A macro, so that
// it joins the help texts' string literals at compile time.
#pragma once

#define RELEASE_VERSION "1.0"
