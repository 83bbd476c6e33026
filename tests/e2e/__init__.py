from tests.harness import shuffle

shuffle.install()
