/** Letters, digits and . _ % + -, an at sign, a domain with a dot and a top level of 2+ letters. */
export const REGISTRATION_EMAIL = /^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$/;

/** Non-blank, at sign, non-blank, dot, non-blank. */
export const INVITE_EMAIL = /^\S+@\S+\.\S+$/;
