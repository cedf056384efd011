# cmake -DOUT=... -DWASM=... -DDATA=... -P web_sizes.cmake: the sizes the page's loading bar
# counts towards.
file(SIZE "${WASM}" wasm_size)
file(SIZE "${DATA}" data_size)
file(WRITE "${OUT}" "{\"wasm\": ${wasm_size}, \"data\": ${data_size}}\n")
