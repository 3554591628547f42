"""Tolvaret, the translator between English and Lapine, for Python.

See help(tolvaret._tolvaret) or the type stub for the whole interface.
"""

from tolvaret._tolvaret import *  # noqa: F401,F403
from tolvaret._tolvaret import __all__, __doc__, __version__  # noqa: F401
