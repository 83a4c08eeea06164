"""Build-time generator of the game's pictures and sounds."""
