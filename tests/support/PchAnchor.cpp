// The target that compiles the window tests' precompiled headers; it holds no code of its own.
