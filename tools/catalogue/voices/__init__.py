"""Recordings of the catalogue's words in Piper's neural voices (python3 -m voices)."""
