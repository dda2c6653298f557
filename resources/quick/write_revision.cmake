# Writes the shader revision tag and a line feed into OUTPUT.
file(WRITE "${OUTPUT}" "${REVISION}\n")
