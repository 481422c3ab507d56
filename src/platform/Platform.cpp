// Platform stand-ins are added beside this file.
