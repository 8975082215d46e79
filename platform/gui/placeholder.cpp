// The window platform stand-in grows here.
