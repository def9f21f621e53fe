#!/usr/bin/env python3
"""A brain whose manager has gone: its replies go to a pipe nobody reads. Each write must fail
as an error, not kill the brain by SIGPIPE, and the brain still ends normally at END.

    test_brain_pipe.py BRAIN
"""

import os
import subprocess
import sys


def main():
    read_end, write_end = os.pipe()
    os.close(read_end)
    # subprocess gives the child the default action for SIGPIPE; only the brain may change it.
    result = subprocess.run([sys.argv[1]], input=b"ABOUT\nSTART 15\nBEGIN\nEND\n",
                            stdout=write_end, stderr=subprocess.PIPE, timeout=600, check=False)
    os.close(write_end)
    if result.returncode != 0:
        sys.stderr.write(result.stderr.decode(errors="replace"))
        print(f"the brain ended with status {result.returncode}")
        return 1
    print("the brain ended normally")
    return 0


if __name__ == "__main__":
    sys.exit(main())
