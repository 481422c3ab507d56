// Shared helpers of the Qt-side tests live beside this file.
