// TOLVARET_EXPORT marks what libtolvaret exports: the declarations of the public
// headers. The library is built with everything else hidden, so that no part of
// the engine's inside becomes part of its binary interface.
#ifndef TOLVARET_EXPORT_H_
#define TOLVARET_EXPORT_H_

#define TOLVARET_EXPORT __attribute__((visibility("default")))

// TOLVARET_HIDDEN keeps out of the exports a class that an exported one declares
// but only the library defines, such as its opaque inside.
#define TOLVARET_HIDDEN __attribute__((visibility("hidden")))

#endif  // TOLVARET_EXPORT_H_
