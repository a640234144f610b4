"""Sets the language position (50) of a stored settings record from English to Persian."""
import sys

path = sys.argv[1]
data = bytearray(open(path, "rb").read())
if len(data) != 126:
    sys.exit(f"persian.py: {path} holds {len(data)} bytes, not 126")
# The stored codes of the alphabet follow each other, so "1" is stored one above "0".
if data[50] == 0:
    sys.exit(f"persian.py: {path} holds no language")
data[50] += 1
open(path, "wb").write(data)
