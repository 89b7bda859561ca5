#!/usr/bin/env bash
# Makes the certificates of the HTTPS test service in the folder given as $1:
#   ca.pem                  the test CA that the tests trust (REMITRA_CA_BUNDLE)
#   localhost.{pem,key}     for localhost and 127.0.0.1, signed by the test CA
#   otherhost.{pem,key}     for otherhost.test only, signed by the test CA
#   untrusted.{pem,key}     for localhost, signed by a second CA that nobody trusts
set -euo pipefail
out=${1:?usage: make_certs.sh OUTDIR}
mkdir -p "$out"
cd "$out"

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

make_ca() {  # name subject
  key "$1.key"
  openssl req -x509 -new -key "$1.key" -sha256 -days 2 -subj "$2" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" -out "$1.pem" 2>/dev/null
}

make_leaf() {  # name ca subject-alt-names
  key "$1.key"
  openssl req -new -key "$1.key" -subj "/CN=${3%%,*}" -out "$1.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' \
    "$4" >"$1.ext"
  openssl x509 -req -in "$1.csr" -CA "$2.pem" -CAkey "$2.key" -CAcreateserial -sha256 \
    -days 2 -extfile "$1.ext" -out "$1.pem" 2>/dev/null
  rm -f "$1.csr" "$1.ext"
}

make_ca ca "/CN=Remitra Test CA"
make_ca rogue-ca "/CN=Untrusted Test CA"
make_leaf localhost ca "localhost" "DNS:localhost,IP:127.0.0.1"
make_leaf otherhost ca "otherhost.test" "DNS:otherhost.test"
make_leaf untrusted rogue-ca "localhost" "DNS:localhost,IP:127.0.0.1"
rm -f ./*.srl
