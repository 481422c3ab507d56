// Main-window code is added beside this file.
