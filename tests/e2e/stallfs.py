#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A read-only FUSE file system that shows the files of a folder and stops
answering on demand, as a network mount whose server went away does: while
the flag file exists, every look at a file (stat, open, read) waits.

  stallfs.py SOURCE MOUNTPOINT FLAG
"""
import os
import sys
import time

from fusepy import FUSE, Operations


class Stalling(Operations):
    def __init__(self, root, flag):
        self.root = root
        self.flag = flag

    def _wait(self):
        while os.path.exists(self.flag):
            time.sleep(0.05)

    def getattr(self, path, fh=None):
        if path != "/":
            self._wait()
        st = os.lstat(self.root + path)
        return {key: getattr(st, key) for key in ("st_atime", "st_ctime", "st_gid", "st_mode",
                                                  "st_mtime", "st_nlink", "st_size", "st_uid")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self.root + path)

    def open(self, path, flags):
        self._wait()
        return os.open(self.root + path, os.O_RDONLY)

    def read(self, path, size, offset, fh):
        self._wait()
        os.lseek(fh, offset, os.SEEK_SET)
        return os.read(fh, size)

    def release(self, path, fh):
        os.close(fh)


if __name__ == "__main__":
    FUSE(Stalling(sys.argv[1], sys.argv[3]), sys.argv[2], foreground=True, ro=True)
