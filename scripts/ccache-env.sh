# Sourced by the build scripts: lets ccache reuse objects between checkouts in
# other folders (a fresh clone, a second work tree) and keeps room for both the
# plain and the sanitizer build.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
